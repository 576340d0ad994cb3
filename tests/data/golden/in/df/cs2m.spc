series{ file="cansim2_m.dat" format="cansim2" name="ABC" }
