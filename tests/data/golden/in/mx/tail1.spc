series{ start=1990.1 period=6 data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18) }
lnt{ }
