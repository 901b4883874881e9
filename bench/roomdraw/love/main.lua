-- The room-drawing benchmark's scene drawn by LÖVE, for comparison with the
-- runner (bench/RoomDrawBench.cpp): the same 1024 x 768 room from the same
-- generator and seed (a floor background tiled over the room, 500 tiles of
-- 32 x 32, 2,000 sprites of 32 x 32 at mixed depths, each turning and moving
-- every frame) drawn in the runner's order, with the line of text on top.
-- The pictures are the benchmark game's (bench/roomdraw/sprites and
-- backgrounds), on one atlas as the runner has them on one texture page.
--
--   love bench/roomdraw/love --frames N --warm W
-- draws W frames, then N timed ones, and prints the process's CPU time and
-- the wall time per timed frame.

local WIDTH, HEIGHT = 1024, 768
local TILES, INSTANCES, OBJECTS = 500, 2000, 4

local seed = 12345
local function Next()
    seed = (seed * 1664525 + 1013904223) % 4294967296
    return math.floor(seed / 256)
end

local atlas, quads, tileQuads, floorQuad
local instances, tiles, order = {}, {}, {}

local function Fill(data, x0, y0, w, h, r, g, b)
    for y = y0, y0 + h - 1 do
        for x = x0, x0 + w - 1 do data:setPixel(x, y, r, g, b, 1) end
    end
end

local function MakeAtlas()
    local data = love.image.newImageData(256, 64)
    local colours = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}}
    quads = {}
    for i = 1, 4 do
        local x = (i - 1) * 32
        local c = colours[i]
        Fill(data, x, 0, 32, 32, c[1], c[2], c[3])
        Fill(data, x + 8, 8, 16, 16, 1, 1, 1)
        quads[i] = love.graphics.newQuad(x, 0, 32, 32, 256, 64)
    end
    -- bg_floor
    Fill(data, 128, 0, 32, 32, 0x30 / 255, 0x30 / 255, 0x30 / 255)
    Fill(data, 128, 0, 16, 16, 0x40 / 255, 0x40 / 255, 0x40 / 255)
    Fill(data, 144, 16, 16, 16, 0x40 / 255, 0x40 / 255, 0x40 / 255)
    floorQuad = love.graphics.newQuad(128, 0, 32, 32, 256, 64)
    -- bg_tiles
    Fill(data, 160, 0, 32, 32, 0x80 / 255, 0x60 / 255, 0x40 / 255)
    Fill(data, 192, 0, 32, 32, 0x40 / 255, 0x80 / 255, 0x60 / 255)
    Fill(data, 160, 32, 64, 32, 0x60 / 255, 0x40 / 255, 0x80 / 255)
    tileQuads = {}
    for sy = 0, 1 do
        for sx = 0, 1 do tileQuads[sy * 2 + sx + 1] = love.graphics.newQuad(160 + sx * 32, sy * 32, 32, 32, 256, 64) end
    end
    atlas = love.graphics.newImage(data)
    atlas:setFilter("nearest", "nearest")
end

-- The room as the benchmark fills it, and the order the runner draws it in:
-- instances from the deepest (the newest first among equal depths), merged
-- with the tiles in their order, an instance first when it is at least as
-- deep as the tile.
local function FillRoom()
    for i = 1, TILES do
        local t = {}
        t.x = Next() % (WIDTH - 32)
        t.y = Next() % (HEIGHT - 32)
        local sx = Next() % 2
        local sy = Next() % 2
        t.quad = tileQuads[sy * 2 + sx + 1]
        t.depth = (Next() % 3) * 50 - 50
        tiles[i] = t
    end
    local list = {}  -- ascending depth, newest last among equal depths
    for i = 1, INSTANCES do
        local x = Next() % WIDTH
        local y = Next() % HEIGHT
        local object = Next() % OBJECTS
        local s = {x = x, y = y, quad = quads[object + 1]}
        s.angle = Next() % 360
        s.dx = Next() % 9 - 4
        s.dy = Next() % 9 - 4
        s.spin = Next() % 7 + 1
        s.depth = (Next() % 5) * 25 - 50
        instances[i] = s
        local at = #list + 1
        for k = 1, #list do
            if list[k].depth > s.depth then at = k break end
        end
        table.insert(list, at, s)
    end
    local i, t = #list, 1
    while i >= 1 or t <= #tiles do
        if i >= 1 and (t > #tiles or list[i].depth >= tiles[t].depth) then
            order[#order + 1] = {instance = list[i]}
            i = i - 1
        else
            order[#order + 1] = {tile = tiles[t]}
            t = t + 1
        end
    end
end

local function MoveAll()
    for _, s in ipairs(instances) do
        s.x = s.x + s.dx
        s.y = s.y + s.dy
        if s.x < 0 then s.x = s.x + WIDTH end
        if s.x >= WIDTH then s.x = s.x - WIDTH end
        if s.y < 0 then s.y = s.y + HEIGHT end
        if s.y >= HEIGHT then s.y = s.y - HEIGHT end
        s.angle = s.angle + s.spin
        if s.angle >= 360 then s.angle = s.angle - 360 end
    end
end

local function Draw()
    love.graphics.clear(0, 0, 0, 1)
    love.graphics.setColor(1, 1, 1, 1)
    for y = 0, HEIGHT - 1, 32 do
        for x = 0, WIDTH - 1, 32 do love.graphics.draw(atlas, floorQuad, x, y) end
    end
    local rad = math.pi / 180
    for _, item in ipairs(order) do
        local s = item.instance
        if s then
            love.graphics.draw(atlas, s.quad, s.x, s.y, -s.angle * rad, 1, 1, 16, 16)
        else
            local t = item.tile
            love.graphics.draw(atlas, t.quad, t.x, t.y)
        end
    end
    love.graphics.print("2,000 sprites turning and moving over 500 tiles", 16, 16)
end

function love.run()
    local args = love.arg.parseGameArguments(arg)
    local frames, warm = 300, 30
    for k = 1, #args do
        if args[k] == "--frames" then frames = tonumber(args[k + 1]) end
        if args[k] == "--warm" then warm = tonumber(args[k + 1]) end
    end
    love.graphics.setDefaultFilter("nearest", "nearest")
    MakeAtlas()
    FillRoom()
    local drawn, cpu0, wall0 = 0, 0, 0
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        if drawn == warm then
            cpu0 = os.clock()
            wall0 = love.timer.getTime()
        end
        MoveAll()
        love.graphics.origin()
        Draw()
        love.graphics.present()
        drawn = drawn + 1
        if drawn == warm + frames then
            local cpu = (os.clock() - cpu0) * 1000 / frames
            local wall = (love.timer.getTime() - wall0) * 1000 / frames
            io.write(string.format("process_cpu_ms_per_frame %.4f\nwall_ms_per_frame %.4f\n", cpu, wall))
            io.flush()
            return 0
        end
    end
end
