series{ file="datevalue.dat" format="datevalue" }
