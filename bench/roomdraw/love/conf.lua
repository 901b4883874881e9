-- The window of the room-drawing benchmark's scene: 1024 x 768, no vsync,
-- and only the modules the scene needs.
function love.conf(t)
    t.identity = "roomdraw-bench"
    t.window.title = "roomdraw-bench"
    t.window.width = 1024
    t.window.height = 768
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.touch = false
    t.modules.video = false
end
