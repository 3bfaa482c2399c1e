#!/usr/bin/env python3
"""The DOS release: the zip and both images hold the user's files and no
test program, each file dated with the release's time, the .fdi is the
.hdm behind its header, the texts are Shift-JIS with CR LF, KO.CFG shows
every colour item with its default, and two builds of the release, two
seconds apart, give the same bytes.

  dist_release.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import subprocess
import sys
import tempfile
import time
import zipfile

FILES = ['KOJRUN.EXE', 'KOTUNE.EXE', 'KOLAUNCH.EXE', 'KO.CFG', 'KOJ.CFG', 'README.TXT']
# The 35 colour items and their defaults, in block order.
DEFAULTS = [
    ('exkohead', '35'), ('inkohead', '36'), ('exalsum', '35'), ('inalsum', '36'), ('exfile', '33'),
    ('infile', '32'), ('exflsum', '33'), ('inflsum', '32'), ('linenum', '36'), ('adrsnum', '33'),
    ('xdump0', '35'), ('xdump1', '36'), ('machstr', '31'), ('exdir', '35'), ('indir', '36'),
    ('system', '35'), ('abort', '35'), ('interlzh', '32'), ('title', '36;7'), ('jawtitle', '35;7'),
    ('spformat', '7;36'), ('flsubdir', '36'), ('flvolid', '31'), ('flsystem', '35'), ('flhidden', '34'),
    ('flrdonly', '32'), ('flnormal', '33'), ('fllzh', '37'), ('title0', '《'), ('title1', '》'),
    ('fatal', '36;7'), ('edleft', '37'), ('edright', '32'), ('edattr', '7'), ('winbox', '36')]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print('FAILED:', what)


def make(source, build, out):
    exes = [os.path.join(build, 'dos', n) for n in FILES[:3]]
    subprocess.run([sys.executable, os.path.join(source, 'dist', 'make_dist.py'), out, '1.28', source, *exes],
                   check=True)
    return {n: os.path.join(out, n) for n in sorted(os.listdir(out))}


def image_listing(image):
    """(name, date time) of each file in the image's root, from mdir."""
    out = subprocess.run(['mdir', '-i', image, '::'], check=True, capture_output=True, text=True,
                         env=dict(os.environ, TZ='UTC0', MTOOLS_SKIP_CHECK='1')).stdout
    rows = re.findall(r'^(\S+)\s+(\S*)\s+[\d ]+\s(\d{4}-\d\d-\d\d)\s+(\d+):(\d\d)', out, re.M)
    # mdir gives the hour without a leading zero ("0:01").
    return [(f'{n}.{e}' if e else n, f'{d} {int(h):02d}:{m}') for n, e, d, h, m in rows]


def main():
    source, build = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        first = make(source, build, a)
        time.sleep(2)
        second = make(source, build, b)
        names = ['kojrun-1.28-at.img', 'kojrun-1.28-dos.zip', 'kojrun-1.28-pc98.fdi', 'kojrun-1.28-pc98.hdm']
        check(sorted(first) == names, f'the release files: {sorted(first)}')
        for n in names:
            with open(first[n], 'rb') as x, open(second[n], 'rb') as y:
                check(x.read() == y.read(), f'{n} is the same in two builds')

        epoch = int(subprocess.run(['git', '-C', source, 'log', '-1', '--format=%ct'], capture_output=True,
                                   text=True, check=True).stdout)
        if os.environ.get('SOURCE_DATE_EPOCH'):
            epoch = int(os.environ['SOURCE_DATE_EPOCH'])
        when = time.gmtime(epoch - epoch % 2)
        stamp = time.strftime('%Y-%m-%d %H:%M', when)

        with zipfile.ZipFile(first['kojrun-1.28-dos.zip']) as z:
            check([i.filename for i in z.infolist()] == FILES, f'zip members: {z.namelist()}')
            check(all(i.date_time == tuple(when[:6]) for i in z.infolist()), 'zip members dated with the release')
            members = {n: z.read(n) for n in z.namelist()}
        for exe in FILES[:3]:
            with open(os.path.join(build, 'dos', exe), 'rb') as f:
                check(members.get(exe) == f.read(), f'{exe} in the zip is the built one')
        for image, size in (('kojrun-1.28-at.img', 1474560), ('kojrun-1.28-pc98.hdm', 1261568)):
            check(os.path.getsize(first[image]) == size, f'{image} is {size} bytes')
            listing = image_listing(first[image])
            check(listing == [(n, stamp) for n in FILES], f'{image} holds {listing}')
        with open(first['kojrun-1.28-pc98.hdm'], 'rb') as f:
            hdm = f.read()
        with open(first['kojrun-1.28-pc98.fdi'], 'rb') as f:
            fdi = f.read()
        check(fdi[4096:] == hdm, 'the .fdi holds the .hdm after its header')
        # PC-9800 2HD: 1,024-byte sectors, 8 a track, 2 heads, 77 cylinders.
        check(int.from_bytes(hdm[11:13], 'little') == 1024 and hdm[24] == 8 and hdm[26] == 2,
              'the .hdm has 1,024-byte sectors, 8 a track, 2 heads')
        check([int.from_bytes(fdi[i:i + 4], 'little') for i in range(16, 32, 4)] == [1024, 8, 2, 77],
              'the .fdi header gives 1,024-byte sectors, 8 a track, 2 heads, 77 cylinders')

        for text in FILES[3:]:
            raw = members[text]
            check(b'\n' not in raw.replace(b'\r\n', b'') and raw.endswith(b'\r\n'), f'{text} has CR LF line ends')
            try:
                raw.decode('cp932')
            except UnicodeDecodeError:
                check(False, f'{text} is Shift-JIS')
        check(b'@VERSION@' not in members['README.TXT'] and '1.28'.encode() in members['README.TXT'],
              'README.TXT names the version')
        cfg = members['KO.CFG'].decode('cp932').split('\r\n')
        settings = [tuple(line.split('=', 1)) for line in cfg[1:] if '=' in line and not line.startswith('//')]
        check(settings == DEFAULTS, f'KO.CFG shows each item with its default: {settings}')
        table = ['.TAG.\t\t\tKOJ ', '.f01.\t\t\tSIFTR -n -u -i -jf -s7 ', '.f10.\t\t\t!#COMMAND ',
                 '.s01.\t\t\t!#SIFTR -? ', '.hlp.\t\t\t!#KO -? ', '']
        check(members['KOJ.CFG'].decode('cp932').split('\r\n') == table, 'KOJ.CFG is the built-in table')
    if failures:
        sys.exit(1)
    print('the release is complete and reproducible')


if __name__ == '__main__':
    main()
