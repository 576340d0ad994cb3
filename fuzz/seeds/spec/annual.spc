series{ start = 1990 data = (1 2 3 4 5) }
