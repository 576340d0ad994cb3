series{ start=1990.jan data=(112 118 132 129 121 135 148 148 136 119 104 118
  115 126 141 135 125 149 170 170 158 133 114 140
  145 150 178 163 172 178 199 199 184 162 146 166
  171 180 193 181 183 218 230 242 209 191 172 194) period=5 title="x" name="n" decimals=9 precision=20
  missingcode=abc spectrumseries=zz type=blah }
transform{ function=mystery power=-1 adjust=xx mode=bad type=(temporary permanent extra) }
lnt{ mode=sub seasonalma=(s3x2) trendma=4 sigmalim=(3 1) print=(nosuch) save=(zz) savelog=(yy) }
outlier{ }
series{ }
