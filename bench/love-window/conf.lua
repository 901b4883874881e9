-- The peer of the start-up benchmark: LÖVE opening a window of the game's
-- size (content/game.txt) with its default modules.
function love.conf(t)
  t.window.title = "empty"
  t.window.width = 1024
  t.window.height = 768
end
