'use strict';
// The archive as a ZIP of its system_*.wxov files, as the terminal game
// keeps them in its --archive folder: written stored (the files are small
// text), read stored or deflated. What the player imports is such a ZIP or
// the archive's files themselves, picked together; either is refused whole
// when it is not such an archive: another kind of file, a name that is not
// an archive file (a folder, a path, "..", another name), too many files, a
// file larger than the game keeps, more bytes out than the ZIP says (a
// bomb), a checksum that does not match.

const ZIP_LIMITS = { files: 64, fileBytes: 128 * 1024 * 1024, totalBytes: 256 * 1024 * 1024 };
const ARCHIVE_NAME = /^system_[A-Za-z0-9_]{1,32}\.wxov$/;

const CRC_TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

class ImportRefused extends Error {}

// files: [[name, Uint8Array], ...] -> Uint8Array
function writeZip(files) {
  const encoder = new TextEncoder();
  const parts = [];
  const central = [];
  let offset = 0;
  for (const [name, data] of files) {
    const nameBytes = encoder.encode(name);
    const crc = crc32(data);
    const local = new DataView(new ArrayBuffer(30));
    local.setUint32(0, 0x04034b50, true);
    local.setUint16(4, 20, true);
    local.setUint32(14, crc, true);
    local.setUint32(18, data.length, true);
    local.setUint32(22, data.length, true);
    local.setUint16(26, nameBytes.length, true);
    parts.push(new Uint8Array(local.buffer), nameBytes, data);
    const entry = new DataView(new ArrayBuffer(46));
    entry.setUint32(0, 0x02014b50, true);
    entry.setUint16(4, 20, true);
    entry.setUint16(6, 20, true);
    entry.setUint32(16, crc, true);
    entry.setUint32(20, data.length, true);
    entry.setUint32(24, data.length, true);
    entry.setUint16(28, nameBytes.length, true);
    entry.setUint32(42, offset, true);
    central.push(new Uint8Array(entry.buffer), nameBytes);
    offset += 30 + nameBytes.length + data.length;
  }
  const centralSize = central.reduce((n, p) => n + p.length, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054b50, true);
  end.setUint16(8, files.length, true);
  end.setUint16(10, files.length, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  const all = [...parts, ...central, new Uint8Array(end.buffer)];
  const out = new Uint8Array(all.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of all) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

async function inflateAtMost(data, limit) {
  const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  const reader = stream.getReader();
  const chunks = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    total += value.length;
    if (total > limit) {
      reader.cancel();
      throw new ImportRefused('a file inflates beyond its size');
    }
    chunks.push(value);
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const c of chunks) {
    out.set(c, at);
    at += c.length;
  }
  return out;
}

// One file of an imported archive, by its name and size; `seen` holds the
// names and the bytes so far.
function checkArchiveFile(name, size, seen) {
  if (!ARCHIVE_NAME.test(name)) throw new ImportRefused('a file that is not an archive file: ' + name);
  if (seen.names.has(name)) throw new ImportRefused('a file twice: ' + name);
  seen.names.add(name);
  seen.bytes += size;
  if (size > ZIP_LIMITS.fileBytes || seen.bytes > ZIP_LIMITS.totalBytes) throw new ImportRefused('files too large');
}

// Files the player picked (File objects): one ZIP, or the archive's own
// files. -> [[name, Uint8Array], ...], or throws ImportRefused. Sizes are
// checked before anything is read.
async function readPickedArchive(picked) {
  if (picked.length === 0) throw new ImportRefused('no files in it');
  if (picked.length === 1 && !ARCHIVE_NAME.test(picked[0].name)) {
    if (picked[0].size > ZIP_LIMITS.totalBytes) throw new ImportRefused('files too large');
    return readArchiveZip(new Uint8Array(await picked[0].arrayBuffer()));
  }
  if (picked.length > ZIP_LIMITS.files) throw new ImportRefused('too many files');
  const seen = { names: new Set(), bytes: 0 };
  for (const file of picked) checkArchiveFile(file.name, file.size, seen);
  return Promise.all(picked.map(async (file) => [file.name, new Uint8Array(await file.arrayBuffer())]));
}

// Uint8Array -> [[name, Uint8Array], ...], or throws ImportRefused.
async function readArchiveZip(zip) {
  const view = new DataView(zip.buffer, zip.byteOffset, zip.byteLength);
  let end = -1;
  for (let i = zip.length - 22; i >= Math.max(0, zip.length - 22 - 0xffff); --i) {
    if (view.getUint32(i, true) === 0x06054b50) {
      end = i;
      break;
    }
  }
  if (end < 0) throw new ImportRefused('not a ZIP file');
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  if (count === 0) throw new ImportRefused('no files in it');
  if (count > ZIP_LIMITS.files) throw new ImportRefused('too many files');
  const decoder = new TextDecoder('utf-8', { fatal: true });
  const files = [];
  const seen = { names: new Set(), bytes: 0 };
  for (let n = 0; n < count; ++n) {
    if (at + 46 > zip.length || view.getUint32(at, true) !== 0x02014b50) throw new ImportRefused('a damaged ZIP');
    const flags = view.getUint16(at + 8, true);
    const method = view.getUint16(at + 10, true);
    const crc = view.getUint32(at + 16, true);
    const packed = view.getUint32(at + 20, true);
    const size = view.getUint32(at + 24, true);
    const nameLength = view.getUint16(at + 28, true);
    const extra = view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
    const local = view.getUint32(at + 42, true);
    let name;
    try {
      name = decoder.decode(zip.subarray(at + 46, at + 46 + nameLength));
    } catch (e) {
      throw new ImportRefused('a name that is not text');
    }
    at += 46 + nameLength + extra;
    checkArchiveFile(name, size, seen);
    if (flags & 1) throw new ImportRefused('an encrypted file');
    if (method !== 0 && method !== 8) throw new ImportRefused('a compression the game does not read');
    if (local + 30 > zip.length || view.getUint32(local, true) !== 0x04034b50) throw new ImportRefused('a damaged ZIP');
    const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    if (start + packed > zip.length) throw new ImportRefused('a damaged ZIP');
    const stored = zip.subarray(start, start + packed);
    const data = method === 0 ? stored.slice() : await inflateAtMost(stored, size);
    if (data.length !== size || crc32(data) !== crc) throw new ImportRefused('a file whose checksum does not match');
    files.push([name, data]);
  }
  return files;
}
