// Texts the PC-9800 tests look for, as Shift-JIS bytes (converted by
// iconv from the readable text, not taken from the program).
'use strict';
const { execFileSync } = require('child_process');

function sjis(text) {
  return execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], { input: Buffer.from(text, 'utf8') });
}

module.exports = {
  sjis,
  SEARCH_TITLE: sjis('検索文字列（[RET]=ファイル検索）'),
  FILES_TITLE: sjis('検索ファイル'),
  OPTIONS_TITLE: sjis('起動オプション'),
  KENSAKU: sjis('検索'),
  // Trail bytes from each of the three ranges of the conversion.
  MIXED: sjis('検索字ア'),
};
