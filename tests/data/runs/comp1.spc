series{ title="A component" start=1991.jan period=12 comptype=add compwt=2 precision=3 decimals=2
  data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24
        25 26 27 28 29 30 31 32 33 34 35 36) spectrumstart=1991.jun }
transform{ function=log }
lnt{ mode=logadd }
