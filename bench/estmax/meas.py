# The fits of a table by this program, and the best interior maximum of
# each in this program's own likelihood: the peers' end points (MA roots
# outside the circle flipped in for the exact likelihood, where the
# likelihood is the same), those with every checked root beyond 1.001,
# evaluated with parms=fixed, the largest kept.
#   python3 meas.py fit TVKA CASES.json OUT.json
#   python3 meas.py best TVKA CASES.json OUT.json PEER.txt
import json, sys, numpy as np, tv
from concurrent.futures import ThreadPoolExecutor
cases = {c['id']: c for c in json.load(open(sys.argv[3]))}
THR = 1.001

def flip(c):
    if not c: return c, 9.0
    poly = np.r_[1.0, -np.array(c)]          # ascending powers of z
    r = np.roots(poly[::-1])
    r = np.where(np.abs(r) < 1, 1 / np.conj(r), r)
    q = np.poly(r)[::-1]                      # prod (z - r), ascending; scaled so q[0] = 1
    q = np.real(q / q[0])
    return list(-q[1:]), float(np.min(np.abs(r)))

def mm(c):
    if not c: return 9.0
    return float(np.min(np.abs(np.roots(np.r_[1.0, -np.array(c)][::-1]))))

def peers():
    P = {}
    for l in open(sys.argv[5]):
        x = l.split()
        if x[2] == 'NA': continue
        parts = l.split('|')
        ll = float(x[2]); code = int(x[3])
        v = [[float(t) for t in p.split()] for p in parts[1:5]]
        P.setdefault(int(x[0]), []).append(dict(lab=x[1], ll=ll, code=code, ar=v[0], sar=v[1], ma=v[2], sma=v[3]))
    return P

def best(binary, cid, pts):
    c = cases[cid]
    exact = c['exact'] == 'arma'
    seen = []
    out = []
    for p in sorted(pts, key=lambda p: -p['ll']):
        if any(abs(p['ll'] - s) < 1e-3 for s in seen): continue
        seen.append(p['ll'])
        q = dict(p)
        if exact:
            q['ma'], m1 = flip(p['ma']); q['sma'], m2 = flip(p['sma'])
            mods = [m1, m2, mm(p['ar']), mm(p['sar'])]
        else:
            mods = [mm(p['ma']), mm(p['sma'])]
        if min(mods) <= THR: continue
        r = tv.run(binary, c, init=q, fixed=True)
        if r['ll'] is not None: out.append((r['ll'], p['lab'], p['ll']))
        if len(out) >= 3: break
    return max(out) if out else None

if __name__ == '__main__':
    mode = sys.argv[1]
    binary = sys.argv[2]
    outf = sys.argv[4]
    ids = sorted(cases)
    if mode == 'best':
        P = peers()
        with ThreadPoolExecutor(3) as ex:
            res = dict(zip(ids, ex.map(lambda i: best(binary, i, P.get(i, [])), ids)))
    else:
        with ThreadPoolExecutor(3) as ex:
            res = dict(zip(ids, ex.map(lambda i: tv.run(binary, cases[i]), ids)))
    json.dump(res, open(outf, 'w'), indent=0)
