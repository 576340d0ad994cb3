series{ file="card_1r_q.dat" format="1r" name="ABC" period=4 }
