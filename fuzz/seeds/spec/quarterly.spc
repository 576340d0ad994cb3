series{ file = "tramo.dat" format = "tramo" }
lnt{ mode = add  sfshort = yes  calendarsigma = signif }
arima{ model = (0 1 1)(0 1 1)  ar = (0.5f -0.2 0.1e) }
regression{ variables = (td easter[8] ls1990.3) }
