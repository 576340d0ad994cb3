series{
  title = "Inline data"  name = "inl"
  start = 1990.January  period = 12
  data = (1 2 3 4 5 6 7 8 9 10 11 12
          13 14 15 16 17 18 19 20 21 22 23 24)
  span = (1990.jan, 1991.dec)  modelspan = (,0.dec)
  print = (brief +a1)  save = (a1 b1)  savelog = peaks
  missingcode = -99999  decimals = 2  comptype = none
}
transform{ function = log  print = (none +a2) }
lnt{ mode = mult  seasonalma = (s3x3 s3x5 , s3x9 s3x15 stable msr s3x1 s3x3 s3x3 s3x3 s3x3)
     trendma = 13  sigmalim = (1.5, 2.5)  print = (-d8 all)  save = (d10 d11)
     savelog = (m7 q) }
