# A monthly series whose data come from each file of a data metafile:
#   tvka -i monthly -d airline
series{
  start=1949.jan
  period=12
}
lnt{ }
