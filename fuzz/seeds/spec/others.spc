series{ data = (1 2 3) }
identify{ diff = (0 1) sdiff = (0 1) }
estimate{ tol = 1e-5 maxiter = 200 exact = arma }
check{ maxlag = (3, 4) print = (acf pacf) }
forecast{ maxlead = 12 maxback = 0 }
automdl{ maxorder = (2 1) }
outlier{ types = (ao ls tc) critical = (3.5, , 4) span = (1990.jan, ) }
lntregression{ variables = td aictest = td }
history{ estimates = (sadj trend) }
slidingspans{ length = 96 }
force{ type = regress }
metadata{ keys = ("a" "b") values = ("1" "2") }
