# Runs this program on one case of a table: its spec, the log likelihood
# from the diagnostics file, the coefficients from the saved estimates, the
# smallest root modulus of each factor and the notes and errors printed.
import os, re, subprocess, json, tempfile, numpy as np
WORK = os.environ.get('WORK', '/tmp/tvka-estmax')
IDX = {}
for f in ('index.txt', 'index3.txt', 'index4.txt'):
    for l in open(WORK + '/data/' + f):
        n, s, y, p, L = l.split(); IDX[n] = (int(s), int(y), int(p), int(L))

def spec(c, init=None, fixed=False, extra=''):
    s, y, p, L = IDX[c['ser']]
    mdl = '(%d %d %d)' % (c['p'], c['d'], c['q'])
    if c['P'] or c['D'] or c['Q']: mdl += '(%d %d %d)' % (c['P'], c['D'], c['Q'])
    a = 'arima{ model=%s' % mdl
    if init is not None:
        ar = init['ar'] + init['sar']; ma = init['ma'] + init['sma']
        if ar: a += ' ar=(%s)' % ' '.join('%.12g' % v for v in ar)
        if ma: a += ' ma=(%s)' % ' '.join('%.12g' % v for v in ma)
    a += ' }'
    t = ['series{ file="%s/data/%s.dat" start=%d.%d period=%d }' % (WORK, c['ser'], y, p, s),
         'transform{ function=%s }' % c['tr']]
    if c['const']: t.append('regression{ variables=(const) }')
    t.append(a)
    t.append('estimate{ exact=%s save=(est) %s %s }' % (c['exact'], 'parms=fixed' if fixed else '', extra))
    return '\n'.join(t) + '\n'

def parse_est(path, c):
    f = {}
    for l in open(path):
        x = l.rstrip('\n').split('\t')
        if len(x) >= 5 and x[0] in ('AR', 'MA'):
            f.setdefault((x[0], x[1]), []).append(float(x[4]))
    return f

def minmod(coefs, span_lag=1):
    # factor 1 - sum c_i z^i
    poly = np.r_[1.0, -np.array(coefs)]
    r = np.roots(poly[::-1])
    return float(np.min(np.abs(r))) if len(r) else 9.0

def run(binary, c, init=None, fixed=False, extra='', keep=None):
    os.makedirs(WORK + '/run', exist_ok=True)
    d = tempfile.mkdtemp(prefix='fit', dir=WORK + '/run')
    open(d + '/c.spc', 'w').write(spec(c, init, fixed, extra))
    subprocess.run([binary, '-i', d + '/c', '-s', '-q'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    r = dict(ll=None)
    try:
        for l in open(d + '/c.udg'):
            if l.startswith('loglikelihood:'): r['ll'] = float(l.split()[1])
            if l.startswith('converged:'): r['conv'] = l.split()[1]
    except FileNotFoundError:
        pass
    txt = ''
    for e in ('c.err', 'c.out'):
        try: txt += open(d + '/' + e, errors='replace').read()
        except FileNotFoundError: pass
    r['mfe'] = 'maximum function evaluations reached' in txt
    r['error'] = ' ERROR:' in txt
    r['rstnote'] = 'ended with a root of the' in txt
    r['bndnote'] = 'The estimate lies on the boundary' in txt
    r['notes'] = re.findall(r'NOTE: The est[^\n]*', txt)
    try:
        f = parse_est(d + '/c.est', c)
        r['coef'] = {'%s %s' % k: v for k, v in f.items()}
        mods = {}
        for (op, fac), v in f.items():
            mods['%s %s' % (op, fac)] = minmod(v)
        r['mods'] = mods
    except FileNotFoundError:
        r['coef'] = {}; r['mods'] = {}
    if keep is None:
        subprocess.run(['rm', '-rf', d])
    else:
        r['dir'] = d
    return r
