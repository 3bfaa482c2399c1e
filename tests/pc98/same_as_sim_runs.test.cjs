// The same scripted runs on the emulated and on the simulated PC-9800 (see
// same_as_sim_dialogs.test.cjs): the history page, the jumps.
'use strict';
const { SCENARIOS, compareOnBoth } = require('./lib/sim_scenarios.cjs');

SCENARIOS.filter((sc) => sc.args.includes('KOTMP.TAG') || sc.ems).forEach(compareOnBoth);
