series{
  title="Airline passengers"
  file="AirPassengers.dat"
  start=1949.jan
  period=12
}
lnt{ }
