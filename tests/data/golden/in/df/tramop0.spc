series{ file="tramo_p0.dat" format="tramo" }
