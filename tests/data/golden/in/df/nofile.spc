series{ start=1990.jan file="no_such.dat" }
