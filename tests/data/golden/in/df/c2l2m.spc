series{ file="card_2l2_m.dat" format="2l2" name="ABC" }
