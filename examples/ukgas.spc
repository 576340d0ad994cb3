series{
  title="UK gas consumption"
  file="UKgas.dat"
  start=1960.1
  period=4
}
transform{ function=log }
lnt{ mode=mult }
