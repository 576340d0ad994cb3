# The counts of a table: fits more than 0.01 below the best interior
# maximum, maximum-evaluations errors, ends within 1.001 of the circle
# without a note.
#   python3 report.py CASES.json BEST.json FITS.json
import json, sys
cases = {c['id']: c for c in json.load(open(sys.argv[1]))}
B = {int(k): v for k, v in json.load(open(sys.argv[2])).items()}
F = {int(k): v for k, v in json.load(open(sys.argv[3])).items()}
below = []; mfe = []; silent = []; errs = []; nconv = 0; ninter = 0
for i, c in sorted(cases.items()):
    f = F[i]; b = B[i]
    d = '%s %s (%d %d %d)(%d %d %d) c%d %s' % (c['ser'], c['tr'], c['p'], c['d'], c['q'], c['P'], c['D'], c['Q'], c['const'], c['exact'])
    if f['mfe']: mfe.append((i, d, f['ll'], b))
    chk = [v for k, v in f['mods'].items() if k.startswith('MA') or c['exact'] == 'arma']
    mn = min(chk) if chk else 9
    if mn < 1.001 and not (f['bndnote'] or f['rstnote']): silent.append((i, d, mn, f['ll'], b))
    if b is not None and (f['mfe'] or f['error']): errs.append((i, d, f['ll'], b[0]))
    if f['ll'] is None or b is None or f['mfe'] or f['error']: continue
    ninter += 1
    if f['ll'] < b[0] - 0.01: below.append((i, d, round(b[0] - f['ll'], 4), f['ll'], b[0], b[1], round(mn, 6), f['notes'] != []))
print('fits compared:', ninter, ' below by >0.01:', len(below), ' max-eval errors:', len(mfe), ' silent near circle (<1.001):', len(silent),
      ' errors where the peer converged:', len(errs))
for x in below: print('  below', x)
for x in mfe: print('  mfe', x)
for x in silent: print('  silent', x)
for x in errs: print('  error', x)
