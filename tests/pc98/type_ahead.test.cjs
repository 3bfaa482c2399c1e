// Keys typed in one burst on the emulated PC-9800: the three fields of
// KOJRUN's search dialog typed at once, all in the keyboard buffer before
// the second window asks the console where the cursor is. Every key must
// reach its field, in order.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Machine } = require('./lib/machine.cjs');
const { find } = require('./lib/screen.cjs');
const { jumperFiles, TMP_LINES, areaRecords } = require('./lib/fixtures.cjs');
const T = require('./lib/texts.cjs');

test('three fields typed in one burst reach the search, the files and the options', async () => {
  const m = await Machine.start({
    files: jumperFiles(),
    lines: [...TMP_LINES, 'CLS', 'KODRV -v -a AREA.BIN -r REP.TXT C:\\KOJRUN.EXE'],
  });
  try {
    await m.attach();
    await m.waitFor(() => find(m.screen(), T.SEARCH_TITLE), 'the search title');
    // Twelve bytes, all in the 16-word buffer at once.
    await m.typeBytes('abc\rdef\rghi\r');
    await m.waitExit();
    assert.match((await m.readFile('REP.TXT')).toString(), /^exit 0$/m);
    assert.deepStrictEqual(areaRecords(await m.readFile('AREA.BIN')), [
      '/c ko /e0sun3qghi "abc" def',
      '/c KOJRUN C:\\TMP\\KOTMP.TAG 1',
      '/c VANE C:\\TMP\\KOTMP.TAG -J1',
    ]);
  } finally {
    await m.close();
  }
});
