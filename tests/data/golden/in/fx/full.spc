# A spec using every spec the reader knows, with sound syntax throughout.
series{
  title = "Monthly retail sales"
  name = "rtl"
  start = 1995.jan
  span = (1995.jan, 2000.dec)
  modelspan = (,0.dec)
  data = (
    120 118 125 130 131 129 127 133 136 138 140 150
    122 119 127 133 134 131 129 135 139 141 143 153
    125 121 129 136 137 133 131 138 142 144 146 157
    127 123 131 138 140 136 134 141 145 147 149 160
    130 126 134 141 143 139 137 144 148 150 152 163
    132 128 136 143 146 142 140 147 151 153 155 166 )
  print = brief
}
transform{ function = log  adjust = lom }
regression{ variables = (tdnolpyear ao1997.jan) }
arima{ model = (0 1 1)(0 1 1)12 }
estimate{ maxiter = 200 }
outlier{ types = (ao ls) }
check{ maxlag = 24 }
forecast{ maxlead = 12 }
lnt{ mode = mult seasonalma = (s3x3, , , , , , , , , , , s3x9) sigmalim = (1.8, 2.8)
     title = ("Retail sales" "seasonally adjusted") }
history{ estimates = (sadj trend) }
slidingspans{ length = 36 }
