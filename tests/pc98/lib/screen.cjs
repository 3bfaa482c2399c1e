// Reading the text screen's cells, and the cells a text should give,
// with the JIS codes taken from iconv (CP932 to EUC-JP), not from the
// program's own conversion.
'use strict';
const { execFileSync } = require('child_process');

const COLUMNS = 80;

// PC-9800 cell words of a double-width character: left (C << 8) | (R - 20h),
// right the same with bit 7 of the low byte; DOSBox-X's own console writes
// the left word in both cells, which is accepted too.
function isRightHalf(left, right) {
  return right === (left | 0x80) || right === left;
}

// JIS X 0208 row and cell of each double-byte character of a Shift-JIS
// text, from iconv. Lead bytes 86h and ECh (PC-9800 rows 2Ch and 77h,
// outside CP932) are converted through the standard lead byte with the same
// trail byte (84h, 89h) and moved by the rows between them.
const MOVED_LEADS = { 0x86: [0x84, 4], 0xec: [0x89, 0x46] };
function jisCodes(pairs) {
  const input = Buffer.alloc(pairs.length * 2);
  const moves = [];
  pairs.forEach(([lead, trail], i) => {
    const moved = MOVED_LEADS[lead];
    input[2 * i] = moved ? moved[0] : lead;
    input[2 * i + 1] = trail;
    moves.push(moved ? moved[1] : 0);
  });
  const euc = execFileSync('iconv', ['-f', 'CP932', '-t', 'EUC-JP'], { input });
  if (euc.length !== input.length) throw new Error(`iconv gave ${euc.length} bytes for ${input.length}`);
  return pairs.map((_, i) => [(euc[2 * i] & 0x7f) + moves[i], euc[2 * i + 1] & 0x7f]);
}

function isLead(b) {
  return (b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc);
}

// The PC-9800 cells a Shift-JIS text should occupy: [cell words].
function pc98Cells(sjis) {
  const bytes = Buffer.isBuffer(sjis) ? sjis : Buffer.from(sjis, 'latin1');
  const pairs = [];
  for (let i = 0; i < bytes.length; i++) if (isLead(bytes[i])) pairs.push([bytes[i], bytes[++i]]);
  const codes = jisCodes(pairs);
  const out = [];
  let k = 0;
  for (let i = 0; i < bytes.length; i++) {
    if (isLead(bytes[i])) {
      const [row, cell] = codes[k++];
      const left = (cell << 8) | (row - 0x20);
      out.push(left);
      if (row !== 0x29 && row !== 0x2a) out.push(left | 0x80);
      i++;
    } else {
      out.push(bytes[i]);
    }
  }
  return out;
}

// Whether the screen's cells from (x, y) on are those of the text; a
// double-width right half may be written either way.
function cellsMatch(screen, x, y, expected) {
  const at = y * COLUMNS + x;
  for (let i = 0; i < expected.length; i++) {
    const got = screen.cells[at + i], want = expected[i];
    if (got === want) continue;
    if (i > 0 && (want & 0xff80) && (want & 0x80) && isRightHalf(expected[i - 1], got)) continue;
    return false;
  }
  return true;
}

// Every place where a text stands on the screen, as { x, y }.
function findAll(screen, sjis, kind = 'pc98') {
  const expected = kind === 'pc98' ? pc98Cells(sjis) : [...Buffer.from(sjis, 'latin1')];
  const out = [];
  for (let at = 0; at + expected.length <= screen.cells.length; at++) {
    const x = at % COLUMNS, y = (at - x) / COLUMNS;
    if (cellsMatch(screen, x, y, expected)) out.push({ x, y });
  }
  return out;
}

// The first place where a text stands, or null.
function find(screen, sjis, kind = 'pc98') {
  return findAll(screen, sjis, kind)[0] || null;
}

// A row for failure messages: ASCII as it is, other cells as '.'.
function rowText(screen, y) {
  let s = '';
  for (let x = 0; x < COLUMNS; x++) {
    const c = screen.cells[y * COLUMNS + x];
    s += c >= 0x20 && c < 0x7f ? String.fromCharCode(c) : c === 0 ? ' ' : '.';
  }
  return s.replace(/ +$/, '');
}

module.exports = { pc98Cells, cellsMatch, find, findAll, rowText, jisCodes };
