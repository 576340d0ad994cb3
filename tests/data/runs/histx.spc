series{ title="Gas, sliding spans and a history with the irregular regression" start=1956.jan
  file="gas.dat" span=(1982.jan, 1995.aug) modelspan=(1982.jan, 1995.jun) }
transform{ function=log }
arima{ model=(0 1 1)(0 1 1) }
forecast{ maxlead=12 maxback=12 }
lntregression{ variables=td span=(1982.jan, 1994.dec) }
lnt{ }
slidingspans{ }
history{ estimates=(sadj trend fcst) start=1994.jan }
