series{ file="cansim_m.dat" format="cansim" name="ABC" }
