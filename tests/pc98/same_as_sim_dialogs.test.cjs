// The same scripted runs on the emulated PC-9800 (the real KOJRUN.EXE) and
// on the simulated one (the core on platform/sim): the same cells and
// attributes of text video memory, the same records in the launcher's
// area, the same function keys afterwards. The dialogs and their frames.
'use strict';
const { SCENARIOS, compareOnBoth } = require('./lib/sim_scenarios.cjs');

SCENARIOS.filter((sc) => !sc.args.includes('KOTMP.TAG') && !sc.ems).forEach(compareOnBoth);
