// placeholder until the first game file lands
