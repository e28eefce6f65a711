#version 300 es
precision mediump float;
// uMode 0: a picture tinted by the vertex colour. uMode 1: the glyph atlas,
// addressed in pixels (it grows), its distance-field edge at 0.5 softened
// over about a screen pixel; its solid block gives plain colours.
// A quad with a corner radius is a rounded rectangle: its distance from the
// outline cuts the corners, softened over about a screen pixel like text.
uniform sampler2D uTexture;
uniform int uMode;
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in vec2 vCanvas;
in highp vec4 vShape;
flat in highp float vCornerRadius;
out vec4 fragColor;

void main() {
    if (vCanvas.x < vClip.x || vCanvas.y < vClip.y || vCanvas.x > vClip.z || vCanvas.y > vClip.w) discard;
    if (uMode == 1) {
        float distance = texture(uTexture, vUv / vec2(textureSize(uTexture, 0))).r;
        float soft = max(fwidth(distance) * 0.75, 0.001);
        float coverage = smoothstep(0.5 - soft, 0.5 + soft, distance);
        fragColor = vec4(vColor.rgb, vColor.a * coverage);
    } else {
        fragColor = texture(uTexture, vUv) * vColor;
    }
    if (vCornerRadius > 0.0) {
        highp vec2 outside = abs(vShape.xy) - vShape.zw;
        highp float d = length(max(outside, 0.0)) + min(max(outside.x, outside.y), 0.0) - vCornerRadius;
        fragColor.a *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
}
