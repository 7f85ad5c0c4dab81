// The page works offline once loaded: its worker keeps its own files, and
// nothing else (sw.js). Registered once the page has loaded, so that the
// worker's fetching its files does not compete with the window's start.
if (typeof navigator != 'undefined' && 'serviceWorker' in navigator)
  addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
