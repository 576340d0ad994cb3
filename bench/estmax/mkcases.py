# The tables of fits, into $WORK (default /tmp/tvka-estmax):
#   cases1.json/.csv  ids 1-200: the cases the issue names, then random
#                     models up to (3 2 3)(1 1 1) over the series of
#                     data/index.txt, raw and logged, exact or conditional
#   cases2.json/.csv  ids 1001-1100: a held-out table from another seed
#   cases3.json/.csv  ids 2001-2100: a second held-out table, over other
#                     series (data/index3.txt, export3.R) from a third seed
#   cases4.json/.csv  ids 3001-3100: a third held-out table, models up to
#                     (3 1 3)(1 1 1) over the sample series and other
#                     simulated ones (data/index4.txt, export4.R), a fourth
#                     seed
import json
import os
import random

work = os.environ.get('WORK', '/tmp/tvka-estmax')


def index(name):
    idx = {}
    for l in open(work + '/data/' + name):
        n, s, y, p, L = l.split()
        idx[n] = (int(s), int(y), int(p), int(L))
    return idx


idx = index('index.txt')
idx3 = index('index3.txt')
idx4 = index('index4.txt')
KEYS = ['id', 'ser', 'tr', 'p', 'd', 'q', 'P', 'D', 'Q', 'const', 'exact']


def table(seed, n, first, named, idx=idx, dmax=2):
    series = list(idx)
    random.seed(seed)
    cases = []

    def add(ser, tr, p, d, q, P, D, Q, const, exact, tag=''):
        cases.append(dict(id=len(cases) + first, ser=ser, tr=tr, p=p, d=d, q=q, P=P, D=D, Q=Q,
                          const=const, exact=exact, tag=tag))

    if named:
        add('uscpi', 'none', 1, 1, 2, 0, 0, 0, 1, 'arma', 'cpi')
        add('nottem', 'none', 1, 1, 3, 0, 1, 0, 0, 'arma', 'nottem')
        for ser in ['UKgas', 'austres', 'JohnsonJohnson']:
            add(ser, 'log', 2, 1, 2, 0, 0, 1, 0, 'arma', 'q212001')
        for ser in ['AirPassengers', 'UKDriverDeaths', 'gas', 'nottem']:
            add(ser, 'none', 0, 0, 3, 1, 1, 1, 1, 'arma', 'mfe')
            add(ser, 'none', 3, 1, 1, 1, 1, 0, 0, 'arma', 'mfe')
            add(ser, 'none', 2, 1, 2, 1, 1, 0, 0, 'arma', 'mfe')
    while len(cases) < n:
        ser = random.choice(series)
        s = idx[ser][0]
        tr = random.choice(['log', 'none'])
        p = random.randint(0, 3)
        q = random.randint(0, 3)
        P = random.randint(0, 1)
        Q = random.randint(0, 1)
        d = random.choices([0, 1, 2][:dmax + 1], [0.2, 0.7, 0.1][:dmax + 1])[0]
        D = random.choices([0, 1], [0.3, 0.7])[0]
        if p + q + P + Q == 0:
            continue
        if idx[ser][3] - d - D * s - (p + P * s) < 30 + p + q + P + Q:
            continue
        const = 1 if d + D == 0 else (1 if random.random() < 0.25 else 0)
        exact = 'arma' if random.random() < 0.8 else 'none'
        add(ser, tr, p, d, q, P, D, Q, const, exact)
    return cases


for name, cases in (('cases1', table(43, 200, 1, True)), ('cases2', table(4302, 100, 1001, False)),
                    ('cases3', table(4303, 100, 2001, False, idx3)),
                    ('cases4', table(4304, 100, 3001, False, idx4, 1))):
    json.dump(cases, open('%s/%s.json' % (work, name), 'w'), indent=0)
    with open('%s/%s.csv' % (work, name), 'w') as f:
        f.write(','.join(KEYS) + '\n')
        for c in cases:
            f.write(','.join(str(c[k]) for k in KEYS) + '\n')
