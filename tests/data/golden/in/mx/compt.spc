composite{ title="Total" }
lnt{ }
