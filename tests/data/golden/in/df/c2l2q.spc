series{ file="card_2l2_q.dat" format="2L2" name="ABC" period=4 }
