series{ file="card_2r_m.dat" format="2r" name="ABC" }
