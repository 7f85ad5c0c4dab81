// The page works offline once loaded: its worker keeps its own files, and
// nothing else (sw.js).
if (typeof navigator != 'undefined' && 'serviceWorker' in navigator)
  navigator.serviceWorker.register('sw.js').catch(() => {});
