series{ file="datevalue_gap.dat" format="datevalue" }
