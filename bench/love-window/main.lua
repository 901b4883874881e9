-- Draws one frame, says so on standard error once it is presented, and
-- quits: the benchmark times exec to that line.
function love.run()
  return function()
    love.graphics.clear(0, 0, 0)
    love.graphics.present()
    io.stderr:write("love-first-frame\n")
    io.stderr:flush()
    return 0
  end
end
