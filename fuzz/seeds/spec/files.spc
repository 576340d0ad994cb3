series{ file = "card_1r_m.dat" format = "1r" name = "ABC" precision = 1 trimzero = span
        span = (1990.jan, 1991.dec) }
transform{ file = "datevalue.dat" format = datevalue start = 1990.jan }
lnt{ }
