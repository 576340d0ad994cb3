series{ file="card_1l_q.dat" format="1l" name="ABC" period=4 }
