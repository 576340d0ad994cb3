series{ start=1990.jan data=(112 118 132 129 121 135 148 148 136 119 104 118
  115 126 141 135 125 149 170 170 158 133 114 140
  145 150 178 163 172 178 199 199 184 162 146 166
  171 180 193 181 183 218 230 242 209 191 172 194) }
identify{ diff=(0 1) }
automdl{ }
pickmdl{ }
arima{ model=(0 1 1) }
estimate{ }
check{ }
forecast{ maxlead=12 }
history{ }
slidingspans{ }
composite{ }
lntregression{ }
force{ }
metadata{ keys=("a") values=("b") }
