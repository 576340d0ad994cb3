series{ start=1990.jan file="freecomma.dat" format="freecomma" }
