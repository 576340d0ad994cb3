series{ title="With prior factors" start=1990.jan data=(112 118 132 129 121 135 148 148 136 119 104 118
  115 126 141 135 125 149 170 170 158 133 114 140
  145 150 178 163 172 178 199 199 184 162 146 166
  171 180 193 181 183 218 230 242 209 191 172 194)
  span=(1990.feb, 1993.nov) print=(none +a1) save=(a1 b1) savelog=all }
transform{ function=log adjust=lom
  data=(1.01 1.02 0.99 0.98 1.00 1.01 1.02 0.99 0.98 1.00 1.01 1.02
        1.01 1.02 0.99 0.98 1.00 1.01 1.02 0.99 0.98 1.00 1.01 1.02
        1.01 1.02 0.99 0.98 1.00 1.01 1.02 0.99 0.98 1.00 1.01 1.02
        1.01 1.02 0.99 0.98 1.00 1.01 1.02 0.99 0.98 1.00 1.01 1.02)
  start=1990.jan mode=ratio type=temporary title="Strike effect" }
lnt{ mode=mult seasonalma=(s3x3 s3x5 s3x9 s3x15 stable msr s3x1 s3x3 s3x3 s3x3 s3x3 s3x3)
     trendma=13 sigmalim=(1.8 2.7) extremeadj=wmad type=sa calendarsigma=select
     sigmavec=(jan feb) lnteaster=no keepholiday=yes final=(ao ls) title=("One" "Two")
     print=(brief +d11) save=(d10 d11 d12 d13) savelog=(m7 q) taper=0.1 shrink=global
     centerseasonal=yes true7term=yes excludefcst=yes appendfcst=yes appendbcst=no }
