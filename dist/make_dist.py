#!/usr/bin/env python3
"""Writes the DOS release: a zip, a 1.44 MB PC/AT floppy image and a 1.25 MB
PC-9800 2HD image (raw .hdm and .fdi), all holding the same files, each file
dated with the release's time. The same inputs give the same bytes: the zip
entries and the FAT directory entries carry only that time, and the images
have a fixed volume serial.

  make_dist.py OUT_DIR VERSION SOURCE_DIR EXE...

The release's time is SOURCE_DATE_EPOCH when set, else the time of the
source tree's last commit. The text files (dist/README.TXT, KO.CFG and
KOJ.CFG, kept in UTF-8 with LF) go out in Shift-JIS with CR LF.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

VOLUME_ID = '4B4F4A52'  # fixed, so that an image is the same from build to build
# mkfs.fat geometry: name, sectors of 512 bytes or of the sector size given.
AT_IMAGE = ['-C', '-F', '12', '-f', '2', '-r', '224', '-M', '0xF0', '-g', '2/18', '-S', '512']
AT_SECTORS = '1440'
PC98_IMAGE = ['-C', '-F', '12', '-S', '1024', '-s', '1', '-f', '2', '-r', '192', '-g', '2/8', '-M', '0xFE']
PC98_SECTORS = '1232'
# The .fdi form: a 4,096-byte header ahead of the raw 2HD image.
FDI_HEADER = 4096
FDI_TYPE_2HD = 0x90
PC98_CYLINDERS, PC98_HEADS, PC98_SECTORS_PER_TRACK, PC98_SECTOR = 77, 2, 8, 1024


def make_zip(path, files, stamp):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        for f in files:
            info = zipfile.ZipInfo(os.path.basename(f), date_time=stamp[:6])
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS
            info.external_attr = 0x20  # the archive bit, as DOS copies give it
            with open(f, 'rb') as src:
                z.writestr(info, src.read())


def make_image(path, geometry, sectors, files, env):
    if os.path.exists(path):
        os.remove(path)
    subprocess.run([os.environ.get('MKFS_FAT', 'mkfs.fat'), *geometry, '-i', VOLUME_ID, path, sectors],
                   check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run([os.environ.get('MCOPY', 'mcopy'), '-m', '-i', path, *files, '::'], check=True, env=env)


def make_fdi(path, hdm):
    size = os.path.getsize(hdm)
    header = struct.pack('<8I', 0, FDI_TYPE_2HD, FDI_HEADER, size, PC98_SECTOR, PC98_SECTORS_PER_TRACK,
                         PC98_HEADS, PC98_CYLINDERS).ljust(FDI_HEADER, b'\0')
    with open(path, 'wb') as out, open(hdm, 'rb') as src:
        out.write(header)
        out.write(src.read())


TEXTS = ['KO.CFG', 'KOJ.CFG', 'README.TXT']


def release_time(source):
    if os.environ.get('SOURCE_DATE_EPOCH'):
        return int(os.environ['SOURCE_DATE_EPOCH'])
    out = subprocess.run(['git', '-C', source, 'log', '-1', '--format=%ct'], check=True,
                         capture_output=True, text=True).stdout.strip()
    return int(out)


def dos_text(src, to, version):
    with open(src, encoding='utf-8') as f:
        text = f.read().replace('@VERSION@', version)
    with open(to, 'wb') as f:
        f.write(text.replace('\n', '\r\n').encode('cp932'))


def main():
    out, version, source, exes = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    epoch = release_time(source)
    # FAT and zip times have a resolution of two seconds.
    epoch -= epoch % 2
    stamp = time.gmtime(epoch)
    env = dict(os.environ, TZ='UTC0', MTOOLS_SKIP_CHECK='1')
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        staged = []
        for f in exes + TEXTS:
            to = os.path.join(work, os.path.basename(f))
            if f in TEXTS:
                dos_text(os.path.join(source, 'dist', f), to, version)
            else:
                shutil.copyfile(f, to)
            os.utime(to, (epoch, epoch))
            staged.append(to)
        base = os.path.join(out, f'kojrun-{version}-')
        make_zip(base + 'dos.zip', staged, stamp)
        make_image(base + 'at.img', AT_IMAGE, AT_SECTORS, staged, env)
        make_image(base + 'pc98.hdm', PC98_IMAGE, PC98_SECTORS, staged, env)
        make_fdi(base + 'pc98.fdi', base + 'pc98.hdm')


if __name__ == '__main__':
    main()
