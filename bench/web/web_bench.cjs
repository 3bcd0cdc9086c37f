// The browser version's costs, in Debian's headless Chromium on this
// machine (`make bench-web`):
//   - the first answer after the page loads (navigation start to the first
//     page laid out), on a first visit and on a visit the service worker serves;
//   - the size of what the page downloads, as sent and gzip-compressed;
//   - a year of solar terms computed by the program's core in the page,
//     against lunar-javascript's year table of the solar terms in the same
//     page and the same run.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const BASE = process.env.BASE_URL;
const WEB = path.join(__dirname, '../../build/web');
const LUNAR = require.resolve('lunar-javascript/lunar.js');
const RUNS = 15;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fmt = (x, unit) => `${x.toFixed(unit === 'µs' ? 1 : 0)} ${unit}`;

(async () => {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium-headless-shell', headless: 'shell',
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });

  // The first answer, cold (a fresh profile each time) and from the service worker.
  const cold = [];
  const warm = [];
  for (let k = 0; k < RUNS; k += 1) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const first = async () => {
      await page.waitForFunction(() => performance.getEntriesByName('horalux-first-answer').length > 0);
      return page.evaluate(() => performance.getEntriesByName('horalux-first-answer')[0].startTime);
    };
    await page.goto(`${BASE}?p=dia&fecha=9%2F3%2F2025&loc=4`);
    cold.push(await first());
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.goto(`${BASE}?p=ahora&loc=4`);
    await page.goto(`${BASE}?p=dia&fecha=9%2F3%2F2025&loc=4`);
    if (await page.evaluate(() => navigator.serviceWorker.controller !== null)) warm.push(await first());
    await context.close();
  }

  // What the page downloads.
  const files = fs.readdirSync(WEB).filter((f) => fs.statSync(path.join(WEB, f)).isFile());
  let raw = 0;
  let gzip = 0;
  const rows = files.map((f) => {
    const bytes = fs.readFileSync(path.join(WEB, f));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    gzip += packed;
    return `  ${f.padEnd(22)} ${String(bytes.length).padStart(9)} B  gzip ${String(packed).padStart(8)} B`;
  });

  // A year of solar terms: the core's calendario (24 terms, no real sky)
  // and lunar-javascript's table, both over the years 1900 to 2099.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setBypassCSP(true);  // the comparison library is added to the page for this run only
  await page.goto(`${BASE}?p=lugar`);
  await page.waitForSelector('main h1');
  await page.addScriptTag({content: fs.readFileSync(LUNAR, 'utf8')});
  const years = await page.evaluate(() => {
    const time = (body) => {
      const start = performance.now();
      let count = 0;
      for (let year = 1900; year < 2100; year += 1) count += body(year);
      return {perYear: (performance.now() - start) * 1000 / 200, count};
    };
    // Warm both up once.
    run(['calendario', '2000', '4', '--sin-efemerides', '--formato', 'json']);
    Lunar.fromYmd(2000, 1, 1).getJieQiTable();
    const core = time((y) => JSON.parse(run(['calendario', String(y), '4', '--sin-efemerides', '--formato', 'json']).out).terms.length);
    const lunar = time((y) => Object.keys(Lunar.fromYmd(y, 1, 1).getJieQiTable()).length);
    return {core, lunar};
  });
  await context.close();
  await browser.close();

  console.log('Browser version (headless Chromium, this machine)');
  console.log(`first answer after load, median of ${RUNS}: first visit ${fmt(median(cold), 'ms')}` +
    ` (range ${fmt(Math.min(...cold), 'ms')}-${fmt(Math.max(...cold), 'ms')}),` +
    ` from the service worker ${warm.length ? fmt(median(warm), 'ms') : 'n/a'}`);
  console.log(`download: ${files.length} files, ${raw} B as sent, ${gzip} B gzip -9`);
  rows.forEach((r) => console.log(r));
  console.log(`a year of solar terms, mean over 1900-2099: core (calendario, JSON) ${fmt(years.core.perYear, 'µs')}` +
    ` for ${years.core.count / 200} terms; lunar-javascript getJieQiTable ${fmt(years.lunar.perYear, 'µs')}` +
    ` for ${years.lunar.count / 200} entries`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
