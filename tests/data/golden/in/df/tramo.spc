series{ file="tramo.dat" format="tramo" }
