series{
  title="Airline passengers"
  file="../../shared/data/AirPassengers.dat"
  start=1949.jan
  period=12
}
lnt{ }
