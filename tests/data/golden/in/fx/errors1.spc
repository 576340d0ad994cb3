# A spec file with one error of each common kind.
series{
  title="Monthly sales"
  start=1990.marzipan
  period=12
  span=(1990.jan, 1995.dec)
  title = "again"
}
lnt{ mode }
lnt{ mode = mult }
arima{ model=(0 1 1)(0 1 1 }
bogus{ x = 1 }
estimate{ tol = 1e999 maxiter = 99999999999 foo = * }
check{ maxlag = (3 4 x) print = (a b) }
