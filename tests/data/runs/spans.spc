series{ title="Gas with sliding spans" start=1956.jan file="gas.dat" span=(1980.jan, 1995.aug) }
transform{ function=log }
arima{ model=(0 1 1)(0 1 1) }
lnt{ }
slidingspans{ }
