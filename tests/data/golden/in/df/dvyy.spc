series{ file="datevalue_yy.dat" format="datevalue" }
