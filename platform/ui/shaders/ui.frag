#version 300 es
precision mediump float;
// uMode 0: a picture tinted by the vertex colour. uMode 1: a glyph from the
// distance-field atlas, its edge at 0.5 and softened over one screen pixel.
uniform sampler2D uTexture;
uniform int uMode;
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in vec2 vCanvas;
out vec4 fragColor;

void main() {
    if (vCanvas.x < vClip.x || vCanvas.y < vClip.y || vCanvas.x > vClip.z || vCanvas.y > vClip.w) discard;
    if (uMode == 1) {
        float distance = texture(uTexture, vUv).r;
        float soft = max(fwidth(distance) * 0.75, 0.001);
        float coverage = smoothstep(0.5 - soft, 0.5 + soft, distance);
        fragColor = vec4(vColor.rgb, vColor.a * coverage);
    } else {
        fragColor = texture(uTexture, vUv) * vColor;
    }
}
