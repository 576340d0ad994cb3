series{ file="tramo_short.dat" format="tramo" }
