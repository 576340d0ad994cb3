series{ file="card_2l_q.dat" format="2l" name="ABC" period=4 }
