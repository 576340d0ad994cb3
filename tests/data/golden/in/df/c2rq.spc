series{ file="card_2r_q.dat" format="2r" name="ABC" period=4 }
