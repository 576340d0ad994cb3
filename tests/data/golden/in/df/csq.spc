series{ file="cansim_q.dat" format="cs" name="ABC" period=4 }
