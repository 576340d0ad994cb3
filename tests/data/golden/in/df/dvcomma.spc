series{ file="datevaluecomma.dat" format="datevaluecomma" }
