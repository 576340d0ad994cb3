series{ file="card_1r_gap.dat" format="1r" name="ABC" }
