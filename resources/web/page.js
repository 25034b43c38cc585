// The game's page: one tab plays at a time, the game's files stay for
// offline play, and a game that has ended offers another. The game itself
// is vededuda.js and what it loads.
(function() {
'use strict';
var lockName = 'vededuda-game';  // held by the tab that plays, while it lives
var channel = 'BroadcastChannel' in window ? new BroadcastChannel('vededuda') : null;
var started = false;

function say(text, again) {
  document.getElementById('screen').style.display = 'none';
  document.getElementById('notice').style.display = 'block';
  document.getElementById('line').textContent = text;
  document.getElementById('again').hidden = !again;
}

function start() {
  if (started) return;
  started = true;
  document.getElementById('screen').style.display = '';
  document.getElementById('notice').style.display = 'none';
  window.Module = {
    programEnded: function() {
      say('Vededuda has ended. Your game is saved in this browser.', true);
    },
  };
  var script = document.createElement('script');
  script.src = 'vededuda.js';
  document.body.appendChild(script);
}

document.getElementById('again').addEventListener('click', function() {
  location.reload();
});

// A second tab tells the playing one, which comes forward where the
// browser lets it, and says so itself; it starts the game when the
// playing tab closes.
if (channel) {
  channel.onmessage = function(e) {
    if (e.data === 'opened again' && started) window.focus();
  };
}
if (navigator.locks) {
  navigator.locks.request(lockName, {ifAvailable: true}, function(lock) {
    if (lock) {
      start();
      return new Promise(function() {});  // held until the tab goes
    }
    if (channel) channel.postMessage('opened again');
    say('Vededuda is already open in another tab.', false);
    return navigator.locks.request(lockName, function() {
      start();
      return new Promise(function() {});
    });
  });
} else {
  start();
}

if ('serviceWorker' in navigator && location.protocol !== 'file:')
  navigator.serviceWorker.register('sw.js').catch(function() {});
})();
